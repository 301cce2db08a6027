#pragma once
// What `decant --help` and `decant --version` print.
#include <string>

// Every flag and the headless driver's commands, in short.
std::string HelpText();
// "decant <version> (commit <hash>)": the project's version and the commit built from.
std::string VersionText();
