// How the road tools ask for the files they write. The road conversion dialog asks with a save dialog
// (which asks before replacing an existing file); tests and the tool probe answer from a script.
#pragma once
#include <deque>
#include <string>
#include <vector>

struct RoadSaveRequest {
    std::string title;             // "Carlson centerline(CL) DOSYASI OLARAK KAYDET"
    std::string filter;            // "Carlson centerline (*.cl)|*.cl|All Files (*.*)|*.*||"
    std::string defaultExtension;  // "cl"
    std::string defaultName;       // the input's title + ".cl"
    std::string folder;            // the input file's folder
};

class IRoadFileChooser {
public:
    virtual ~IRoadFileChooser() = default;
    // The path of a file to write; empty when the user cancels.
    virtual std::string AskSavePath(const RoadSaveRequest& request) = 0;
};

// Answers given in advance, in order; an empty queue answers "cancelled". Every request is recorded.
class ScriptedRoadFileChooser : public IRoadFileChooser {
public:
    std::string AskSavePath(const RoadSaveRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::string> answers;
    std::vector<RoadSaveRequest> requests;
};
