// One matched pair: two rovers, measured in separate occupations, whose grid coordinates and heights agree
// within the matching tolerance.
//
// A pair is small, because a matching run can keep millions of them (a mark occupied all day): it refers to
// its two rovers and holds only what the matching decided, the pair's running index and its group.
// Everything else (names, ids, epochs, the differences, the time between the occupations, the means and the
// coordinate system) is read from the two rovers, formed exactly as the matching formed it. The document
// keeps the rovers alive as long as its pairs, and every edit of a rover, and every closing of a job,
// discards the pairs first, so what a pair reads from its rovers is what they held when the pair was made.
#pragma once
#include "CGPSNokta.h"
#include "DatumZone.h"
#include <cmath>
#include <deque>
#include <string>

// The group number of a pair that shares its first point with no other pair.
constexpr int kNoMatchGroup = -99999;

class CEslesenNokta {
public:
    // The pair (A, B) with its running index; no group.
    CEslesenNokta(const CGPSNokta& first, const CGPSNokta& second, int index = 0)
        : m_nIndex(index), m_pFirst(&first), m_pSecond(&second) {}

    const CGPSNokta& First() const { return *m_pFirst; }    // point A
    const CGPSNokta& Second() const { return *m_pSecond; }  // point B

    const std::string& Name1() const { return m_pFirst->m_strName; }
    const std::string& Name2() const { return m_pSecond->m_strName; }
    int ID1() const { return m_pFirst->m_nID; }
    int ID2() const { return m_pSecond->m_nID; }
    int Epochs1() const { return m_pFirst->m_nEpochs; }
    int Epochs2() const { return m_pSecond->m_nEpochs; }
    // |easting difference|, |northing difference| and |height difference| (formed in single precision),
    // metres.
    double DE() const { return std::fabs(m_pFirst->m_dEasting - m_pSecond->m_dEasting); }
    double DN() const { return std::fabs(m_pFirst->m_dNorthing - m_pSecond->m_dNorthing); }
    double DH() const { return std::fabs(m_pFirst->m_fHeight - m_pSecond->m_fHeight); }
    // Time between the ends of the two occupations, hours (GPS weeks included).
    double Hours() const;
    // Mean easting and northing (B + A) / 2; mean height: the sum formed in single precision, then halved.
    double MeanE() const { return (m_pSecond->m_dEasting + m_pFirst->m_dEasting) / 2; }
    double MeanN() const { return (m_pSecond->m_dNorthing + m_pFirst->m_dNorthing) / 2; }
    double MeanH() const;
    // The coordinate system of A.
    const DatumZone& Zone() const { return m_pFirst->m_datumZone; }

    int m_nIndex = 0;              // running index within one matching run, from 100; the cancel key
    int m_nGroup = kNoMatchGroup;  // group number from 1, or kNoMatchGroup for a pair alone with its first point

private:
    const CGPSNokta* m_pFirst;
    const CGPSNokta* m_pSecond;
};

static_assert(sizeof(CEslesenNokta) <= 24, "a matched pair stays within 24 bytes");

// The document's pairs in the order the matching made them, which is also ascending index order. Stored in
// blocks, so that millions of pairs grow without a second copy of the list and one pair can be removed
// from the middle.
using MatchList = std::deque<CEslesenNokta>;

// Time between the ends of two occupations in hours, GPS weeks included.
double OccupationHours(const CGPSNokta& a, const CGPSNokta& b);
