#pragma once

#include "shell/BVApplicationSmall.h"

// This program's application delegate: the shared application object, which opens the calculator.
class BVApplication : public BVApplicationSmall
{
    Q_OBJECT

public:
    BVApplication();
    ~BVApplication() override;

    // The one application object, or null before it is made.
    static BVApplication* sharedApplication();

    void openApplication() override;
    Q_INVOKABLE void helpOnline2(QObject* sender);
};
