#pragma once

class QObject;

// Builds the application's main menu; its items send their actions, by name, to the delegate.
void loadMainMenu(QObject* delegate);
