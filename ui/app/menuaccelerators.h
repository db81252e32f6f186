#pragma once

#include <QStringList>

// Gives the items of one menu the accelerators the user expects although their captions
// name none. Captions use Qt's notation ("&" before the accelerator, "&&" for a literal
// "&"); "-" stands for a separator line and is left alone.
//
// First the items that name their own accelerator keep it, in menu order, unless an
// earlier item holds the same key already. Then every item still without one, in menu
// order, gets the first character of its caption whose upper-case form is a digit or a
// letter A to Z that no item of the menu uses yet. An item with no such character
// stays without an accelerator.
QStringList menuAccelerators(const QStringList& captions);
