#pragma once

// The accessible interfaces of widgets that the toolkit's own would serve
// badly: the About text panel reads as text, the message box as an alert,
// the tree splitter's grip as a button that folds the tree, and a toolbar
// button's press returns before the window it opens.
namespace AccessibleFactory {

// Registers the interfaces with the toolkit; later calls do nothing. Whatever
// creates such a widget calls it first, before anything asks for the
// widget's interface.
void install();

}  // namespace AccessibleFactory
