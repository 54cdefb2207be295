#pragma once

// The accessible interfaces of the program's own widgets whose role the
// toolkit cannot guess: the About text panel reads as text, the message box
// as an alert, the tree splitter's grip as a grip that can be pressed.
namespace AccessibleFactory {

// Registers the interfaces with the toolkit; later calls do nothing. Each of
// those widgets calls it as it is created, before anything asks for its
// interface.
void install();

}  // namespace AccessibleFactory
