#include "calculator/OdoviaApplication.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    return platform::applicationMain(argc, argv, [] { return std::make_unique<OdoviaApplication>(); });
}
