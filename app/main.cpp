#include "platform/Application.h"
#include "shell/BVApplication.h"

int main(int argc, char** argv)
{
    return platform::applicationMain(argc, argv, [] { return std::make_unique<BVApplication>(); });
}
