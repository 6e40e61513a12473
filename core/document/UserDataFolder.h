// The user's own data folder of the program ($XDG_DATA_HOME/vemiragnss, else ~/.local/share/vemiragnss):
// the copy of the map page and its data files live there, never beside the executable.
#pragma once
#include <string>

// The folder, ending in "/", created when missing; empty when it cannot be created.
std::string UserDataFolder();
