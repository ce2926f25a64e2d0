#pragma once

#include "platform/DialogPresenter.h"

#include <gtest/gtest.h>

#include <memory>

// A case run with the recording dialog presenter, or with the real QMessageBox one.
struct PresenterCase
{
    const char* name;
    bool real;
};

inline const PresenterCase kEachPresenter[] = {{"Recording", false}, {"MessageBox", true}};

// A test run once with each presenter. The recording presenter stands aside while the real one shows
// the dialogs, and comes back for the checks that end every test.
template <typename Fixture>
class WithEachPresenter : public Fixture, public ::testing::WithParamInterface<PresenterCase>
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (this->GetParam().real)
            _recording = platform::DialogPresenter::replace(std::make_unique<platform::MessageBoxPresenter>());
    }

    void TearDown() override
    {
        if (_recording)
            platform::DialogPresenter::replace(std::move(_recording));
        Fixture::TearDown();
    }

private:
    std::unique_ptr<platform::DialogPresenter> _recording;
};
