// The common base of the survey records: a virtual destructor, the run-time class name,
// and creation of a default instance by class name.
#pragma once
#include <functional>
#include <memory>
#include <string>

class CObject {
public:
    virtual ~CObject() = default;
    virtual const char* GetRuntimeClass() const { return "CObject"; }
};

// Creates a default instance of a registered record class ("CAnten", "CJobHeader", "CGPSNokta",
// "CGPSBaseNokta"); nullptr for any other name.
std::unique_ptr<CObject> CreateObjectByClassName(const std::string& className);
