#pragma once

#include "shell/BVApplicationSmall.h"

// The shared application object of the product family; each application derives its own delegate
// from it and opens its windows in openApplication().
class BVApplication : public BVApplicationSmall
{
    Q_OBJECT

public:
    BVApplication();
    ~BVApplication() override;

    // The one application object, or null before it is made.
    static BVApplication* sharedApplication();

    Q_INVOKABLE void helpOnline2(QObject* sender);
};
