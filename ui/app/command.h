#pragma once

#include <functional>

// Where errors end. Every error the user must see is thrown as an exception carrying its
// German text, and caught here, where the command that raised it started: a menu item, a
// button, a press or move on the map area, a choice in the region selector. The error box
// shows it and the program goes on with the next event.
//
// Qt's Widgets and Gui libraries are built without exception support, and Qt leaves an
// exception that escapes a slot or an event handler undefined. So no exception may pass
// through Qt's event code: every handler connected to a signal runs through runCommand,
// and nothing that throws may run inside a paint. The application's notify() stays only
// as a last net for a fault that slipped through.
void runCommand(const std::function<void()>& command);
