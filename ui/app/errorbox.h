#pragma once

#include <QString>

#include <exception>
#include <string_view>

// The text of the error box for an exception message given as UTF-8: the message with
// a full stop added when its last character sorts after ".". Characters compare by
// their Unicode code point, which for every character of Windows-1252 gives the same
// answer as comparing its byte: letters, digits, "?", ":" and everything beyond ASCII
// get the full stop; ".", "!", ")", a straight quote, ",", "-" and a space do not.
// An empty message has no last character and stays empty.
QString errorBoxText(std::string_view utf8Message);

// The caption of the error box: the program file's name without its folder, cut at its
// first ".", with every letter after the first in lower case; the first character stays
// as it is.
QString errorBoxCaption(const QString& programFilePath);

// Shows the error in a modal critical message box with one OK button over the active
// window, and returns when the user has closed it.
void showErrorBox(const std::exception& error);
