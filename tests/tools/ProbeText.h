// What the probes share: a prompt that prints every message as a MESSAGE line before answering, and the
// quoting of texts in their output.
#pragma once
#include "ScriptedDoubles.h"
#include <cstdio>
#include <string>

// Quoted text for a probe's output: a double quote and a backslash are escaped, line ends shown as \n.
inline std::string ProbeQuote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// A prompt that prints every message as a MESSAGE line before answering from its queue.
class ProbePrompt : public ScriptedPrompt {
public:
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override {
        std::printf("MESSAGE %s\n", ProbeQuote(text).c_str());
        std::fflush(stdout);
        return ScriptedPrompt::Show(text, icon, buttons, caption);
    }
};
