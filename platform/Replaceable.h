#pragma once

#include <memory>
#include <utility>

namespace platform {

// A process-wide operating-system service that tests swap for a recording double, so that no test
// opens a real dialog, browser or application. The real service is made on first use by
// makeDefault(), which each service defines beside its real implementation.
template <typename Service> class Replaceable
{
public:
    static Service& current()
    {
        auto& service = slot();
        if (!service)
            service = makeDefault();
        return *service;
    }

    // Installs the given service and hands back the one it replaces (null while none was made yet).
    static std::unique_ptr<Service> replace(std::unique_ptr<Service> next)
    {
        std::swap(slot(), next);
        return next;
    }

protected:
    Replaceable() = default;
    ~Replaceable() = default;

private:
    static std::unique_ptr<Service> makeDefault();
    static std::unique_ptr<Service>& slot()
    {
        static std::unique_ptr<Service> service;
        return service;
    }
};

} // namespace platform
