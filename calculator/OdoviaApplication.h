#pragma once

#include "shell/BVApplication.h"

// Odovia's application delegate: the shared application object, opening the calculator window.
class OdoviaApplication : public BVApplication
{
    Q_OBJECT

public:
    void openApplication() override;
};
