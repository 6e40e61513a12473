// Shared set-up of the fuzz targets: a private folder per process, files written from the fuzzer's bytes,
// and a document whose prompt and datum chooser answer from a script (the prompt always Yes / OK, the
// chooser the zone the job declares, or the first zone).
#pragma once
#include "CVemiraGNSSDoc.h"
#include "ScriptedDoubles.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fuzz {

// A folder of this process, removed at exit (held on the heap so that it outlives static destruction).
inline const std::string& Folder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vemira-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* held = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return held;
    }();
    return *folder;
}

inline std::string WriteBytes(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

// Answers the zone question with the zone the job declares when it has one, else the first zone.
class FixedChooser : public IDatumProblemChooser {
public:
    int ChooseDatumZone(const DatumProblemRequest& r) override {
        return r.fileZoneId >= 1 && r.fileZoneId <= 31 ? r.fileZoneId : (r.suggestedZoneId ? r.suggestedZoneId : 1);
    }
};

// A silent prompt that answers Yes / OK and counts errors.
class QuietPrompt : public IUserPrompt {
public:
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons, const std::string&) override {
        if (icon == PromptIcon::Error) {
            ++errors;
            lastError = text;
        }
        if (icon == PromptIcon::Warning && text.find("olduğu gibi saklanamaz") != std::string::npos) ++warnings;
        return buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
    }
    int errors = 0;
    int warnings = 0;  // names the project cannot hold as they are, told before the save
    std::string lastError;
};

struct Doc {
    explicit Doc(const std::string& workName) {
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = VEMIRA_SOURCE_RES "/AntenTip.txt";
        o.workRoot = Folder() + "/" + workName;
        std::filesystem::create_directories(o.workRoot);
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        doc->SetDatumChooser(&chooser);
    }
    QuietPrompt prompt;
    FixedChooser chooser;
    std::unique_ptr<CVemiraGNSSDoc> doc;
};

} // namespace fuzz
