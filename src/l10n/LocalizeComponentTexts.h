#pragma once

// Puts the program's Ukrainian texts into the grid library's text registry
// and sets the library's format flags; the reasons for a refused filter
// file read in Ukrainian too, and filter files carry the program's format
// name. Called once at start-up, before any
// view is built.
void LocalizeComponentTexts();
