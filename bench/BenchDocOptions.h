// The document options the benches run with: the antenna table the program finds, a working folder of the
// bench's own, and a scripted prompt.
#pragma once
#include "CVemiraGNSSDoc.h"
#include "ResourcePaths.h"
#include "ScriptedDoubles.h"
#include <string>

inline CVemiraGNSSDoc::Options BenchDocOptions(ScriptedPrompt& prompt, const std::string& work) {
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = FindResourceFile("AntenTip.txt");
    o.workRoot = work;
    o.prompt = &prompt;
    return o;
}
