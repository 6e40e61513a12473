// Where the program finds its files on this system.
#pragma once
#include <string>

// Folder of the running executable, ending in "/"; empty when it cannot be found.
std::string ExecutableFolder();
// A resource file by name: beside the executable, then in the installed share folder, then in the source
// tree's resource folder (running from the build tree). Empty when none of them holds it.
std::string FindResourceFile(const std::string& name);
