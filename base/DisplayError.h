#pragma once

#include <QtGlobal>

#include <functional>

// The one way of reporting a numbered error, usable from every folder. The ground floor writes
// "Error <number>" on the console; the application shell installs the rest of the report (the French
// dialog, then the call stack) when the application object is made.
void displayError(qint64 number);

namespace errorDisplay {

using Report = std::function<void(qint64 number)>;

// Installs what follows the console line for every later error; answers the report it replaces.
Report install(Report report);

} // namespace errorDisplay
