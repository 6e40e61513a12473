/*
 * Holds the keyword tables that header and body record pieces are matched against, the test that
 * names the link of an RTK method text, the lookup of a body keyword by its code, and the
 * reference point record given to a network job.
 */
#include "Rw5Keywords.h"
#include <initializer_list>

const std::array<Rw5Keyword, 4> Rw5HeaderKeywords = {{
    {"JB,", RW5_JOB},
    {"--Kullanici", RW5_USER_SYSTEM_TR_ASCII},
    {"--User Def", RW5_USER_SYSTEM_EN},
    {"--Kullanıcı", RW5_USER_SYSTEM_TR},
}};

const std::array<Rw5Keyword, 18> Rw5RecordKeywords = {{
    {"--RTK Method:", RW5_RTK_METHOD},
    {"BP,PN", RW5_BASE},
    {"--Entered", RW5_ENTERED},
    {"LS,", RW5_LINE_SETUP},
    {"GPS,PN", RW5_ROVER},
    {"--GT,", RW5_GPS_TIME},
    {"--HSDV:", RW5_HSDV},
    {"--Valid Readings:", RW5_VALID_READINGS},
    {"--Fixed Readings:", RW5_FIXED_READINGS},
    {"--HRMS Avg:", RW5_HRMS},
    {"--VRMS Avg:", RW5_VRMS},
    {"--PDOP Avg:", RW5_PDOP},
    {"--Number of Satellites Avg:", RW5_SATELLITES},
    {"--HSIG:", RW5_HSIG},
    {"DZ,", RW5_DEPTH},
    {"--YatayHata Avg:", RW5_HRMS_TR},
    {"--DüseyHata Avg:", RW5_VRMS_TR_ASCII},
    {"--DüşeyHata Avg:", RW5_VRMS_TR},
}};

Rw5MethodLink MethodLinkOf(std::string_view methodText) {
    auto holdsAny = [methodText](std::initializer_list<std::string_view> words) {
        for (std::string_view w : words)
            if (methodText.find(w) != std::string_view::npos) return true;
        return false;
    };
    // Radio words are tried first, so a text holding both "UHF" and "GSM" gives Radio.
    if (holdsAny({"UHF", "Radyo", "intRTK"})) return Rw5MethodLink::Radio;
    if (holdsAny({"GSM", "Internet", "Kontrol"})) return Rw5MethodLink::Network;
    return Rw5MethodLink::None;
}

// A linear search; each code in the table is distinct, and a header code or an unknown one gives
// nullptr.
const Rw5Keyword* FindRw5RecordKeyword(int code) {
    for (const Rw5Keyword& k : Rw5RecordKeywords)
        if (k.code == code) return &k;
    return nullptr;
}

const std::string_view Rw5DefaultBaseRecord =
    "BP,PN0000,LA39.531585586869,LN32.420094714567,EL957.8313,AG0.000,PA0.000,--";
