// Configurations as the writer gives them, changed, and projects made around a configuration of one's own:
// for the tests of what the open takes from a configuration.
#pragma once
#include "CFileTar.h"
#include "DocumentTestSupport.h"
#include "ZipArchive.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace doctest {

// The writer's configuration of the job at path after edit.
inline std::string Written(const std::string& path, const std::function<void(CVemiraGNSSDoc&, CJobHeader&)>& edit) {
    DocFixture f;
    EXPECT_TRUE(f.doc->OnOpenDocument(path));
    if (f.doc->m_jobs.empty()) return {};
    CJobHeader* job = f.doc->m_jobs.back();
    edit(*f.doc, *job);
    EXPECT_TRUE(f.doc->WriteJobConfigXml(job, job->m_strXmlName));
    return ReadFile(f.doc->m_strTempFolder + job->m_strXmlName);
}

// The text with piece put before the first marker.
inline std::string Before(const std::string& text, const std::string& marker, const std::string& piece) {
    std::string out = text;
    const size_t at = out.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    if (at != std::string::npos) out.insert(at, piece);
    return out;
}

// A project file of that name in folder holding the job file and the configuration given for it, as the
// save puts them.
inline std::string OneJobProject(const TempFolder& folder, const std::string& jobPath, const std::string& config,
                                 const std::string& name = "p.vemira") {
    const std::string made = folder.File("made") + "/";
    fs::remove_all(made);
    fs::create_directories(made);
    const fs::path job(jobPath);
    fs::copy_file(job, made + job.filename().string());
    WriteFile(made + job.stem().string() + ".xml", config);
    CFileTar tar;
    tar.SetTitle("Vemira Geoveran Project File");
    tar.m_strDefaultFolder = made;
    EXPECT_EQ(tar.AddFile(job.filename().string(), "original file", 0), 0);
    EXPECT_EQ(tar.AddFile(job.stem().string() + ".xml", "config file", 1), 0);
    EXPECT_EQ(tar.Write("vmracab"), 0);
    const std::string project = folder.File(name);
    std::string error;
    EXPECT_TRUE(WriteSingleMemberZip(project, "vmracab", made + "vmracab", error)) << error;
    return project;
}

}  // namespace doctest
