// Clothoid transitions and circular curves of the transition run, and its centerline lines.
#include "TransitionCurve.h"
#include "AngleConstants.h"
#include "NumberText.h"
#include "RoadAzimuth.h"
#include "RoadMessages.h"
#include "RoadText.h"
#include <cmath>

namespace {

// Deflections up to this count as zero.
constexpr double kSmallDeflection = 1e-7;  // grads
// How far a tangent may reach behind the previous element's end before it counts as running over
// it.
constexpr double kOverlap = 1e-6;          // metres

struct Pt {
    double y = 0, x = 0;
};

// Steps the distance from a point along an azimuth in grads, 0 being along +x; a negative distance
// steps backwards.
Pt Along(Pt from, double distance, double azimuth) {
    return {from.y + distance * std::sin(azimuth / RG), from.x + distance * std::cos(azimuth / RG)};
}

// One centerline line "number,value,kind,x,y", x before y: Line(19, 100, "L", {y 5, x 7}) gives
// "19,100.000000,L,7.000000,5.000000".
std::string Line(int number, double value, const char* kind, Pt p) {
    return std::to_string(number) + "," + FormatRoadFixed(value, 6) + "," + kind + "," + FormatRoadFixed(p.x, 6) + "," +
           FormatRoadFixed(p.y, 6) + "\r\n";
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Signed distance from the previous end to the point, along the leg the previous end lies on.
double LegAhead(const TransitionRunState& run, Pt p) {
    // Projection onto the unit vector of prevExitAzimuth, negative when the point lies behind the
    // previous end.
    const double dy = p.y - run.prevEndY, dx = p.x - run.prevEndX;
    return dy * std::sin(run.prevExitAzimuth / RG) + dx * std::cos(run.prevExitAzimuth / RG);
}

} // namespace

// With L or R of 0 the first divisions are 0/0; the element code replaces a zero length with
// 0.0001 m and refuses R <= 0 before calling this.
void ClothoidEnd(double L, double R, double& x, double& y) {
    const double A2 = L * R;
    x = L - std::pow(L, 5) / (40 * A2 * A2) + std::pow(L, 9) / (3456 * std::pow(A2, 4));
    y = std::pow(L, 3) / (6 * A2) - std::pow(L, 7) / (336 * std::pow(A2, 3)) + std::pow(L, 11) / (42240 * std::pow(A2, 5));
}

void StartTransitionRun(TransitionRunState& run, const CYolNokta& start, double startChainage) {
    // Resets every field, so the start line will be numbered 18 and the first element's lines
    // follow from 19.
    run = TransitionRunState{};
    run.chainage = startChainage;
    run.prevEndY = start.m_dY;
    run.prevEndX = start.m_dX;
    run.prevName = start.m_strName;
}

std::string ComputeTransitionElement(CSpiralObject& work, TransitionRunState& run) {
    const CYolNokta& P0 = work.m_points[0];
    const CYolNokta& P1 = work.m_points[1];
    const CYolNokta& P2 = work.m_points[2];
    const std::string& name = P1.m_strName;
    if (!(std::hypot(P1.m_dY - P0.m_dY, P1.m_dX - P0.m_dX) > 0)) return RoadMessages::SamePlace(P0.m_strName, name);
    if (!(std::hypot(P2.m_dY - P1.m_dY, P2.m_dX - P1.m_dX) > 0)) return RoadMessages::SamePlace(name, P2.m_strName);

    const double az01 = RoadAzimuth(P1.m_dY - P0.m_dY, P1.m_dX - P0.m_dX);
    const double az02 = RoadAzimuth(P2.m_dY - P0.m_dY, P2.m_dX - P0.m_dX);
    const double az12 = RoadAzimuth(P2.m_dY - P1.m_dY, P2.m_dX - P1.m_dX);
    // A point without transitions is a simple circular curve; with a radius or a deflection of 0 it is an
    // angle point (no tangent, no arc). The clothoid formulas need both.
    const bool circular = work.m_dSpiralIn < 0.0000001 && work.m_dSpiralOut < 0.0000001;
    double w = ReduceDeflection(az12 - az01);
    // With w = 0 the tangent and arc below come out 0, so the PC and PT fall on the point itself.
    if (circular && std::fabs(w) <= kSmallDeflection) w = 0;  // a straight-through point
    // These fields are filled before the checks, so they are set even when the element is refused.
    work.m_dAzimuthIn = az01;
    work.m_dAzimuthChord = az02;
    work.m_dAzimuthOut = az12;
    work.m_dDeflection = w;

    const double R = work.m_dRadius;
    if (R < 0) return RoadMessages::NegativeRadius(name);
    if (w >= 200.0 - kSmallDeflection) return RoadMessages::Reversal(name);
    if (!circular && !(R > 0)) return RoadMessages::ZeroRadius(name);
    if (!circular && std::fabs(w) <= kSmallDeflection) return RoadMessages::ZeroDeflection(name);

    const bool right = w > 0;
    const double sigma = right ? 1.0 : -1.0;
    const double W = std::fabs(w);
    const Pt p1{P1.m_dY, P1.m_dX};
    // The first element starts on the leg from the start point, later ones where the previous one ended.
    const double ahead = run.elements == 0 ? std::hypot(p1.y - run.prevEndY, p1.x - run.prevEndX) : LegAhead(run, p1);
    std::string out;
    int line = run.line;

    // The start line, written once before the first element.
    std::string startLine;
    // Numbered with run.line itself, not incremented; kept apart and added to the text only when
    // the element succeeds.
    if (run.startState == 1) startLine = Line(line, run.chainage, "L", {run.prevEndY, run.prevEndX});

    Pt end;
    double chainage = run.chainage;
    if (circular) {
        // Simple circular curve.
        const double T = R * std::tan(W * PI / 400.0);
        const double Lc = R * W * PI / 200.0;
        if (ahead - T < -kOverlap) return RoadMessages::TangentsOverlap(name);
        const double back = az01 > 200.0 ? az01 - 200.0 : az01 + 200.0;
        const Pt pc = Along(p1, T, back);
        // Chainage runs along the leg to the PC and then along the arc; the PT itself is set out
        // from P1 along the outgoing leg.
        chainage += ahead - T;
        // The centre lies R to the right of the incoming direction for a right-hand curve, else to
        // the left; with R = 0 it is the PC.
        const Pt centre = Along(pc, R, right ? az01 + 100.0 : az01 - 100.0);
        const double pcChainage = chainage;
        chainage += Lc;
        end = Along(p1, T, az12);
        if (!Finite({T, Lc, pc.y, pc.x, centre.y, centre.x, end.y, end.x, chainage})) return RoadMessages::NotFinite(name);
        out += Line(++line, pcChainage, "L", pc);
        out += Line(++line, pcChainage, "PC", pc);
        out += Line(++line, CarlsonAngleValue(W, right), "R", centre);
        out += Line(++line, chainage, "PT", end);
    } else {
        // Clothoid - circle - clothoid. A missing side gets a spiral of 0.0001 m.
        const double L1 = work.m_dSpiralIn == 0 ? 0.0001 : work.m_dSpiralIn;
        const double L2 = work.m_dSpiralOut == 0 ? 0.0001 : work.m_dSpiralOut;
        // Spiral angles in radians, then in the units of W so they can be subtracted from it; dc
        // is the deflection left for the arc.
        const double tau1 = L1 / (2 * R), tau2 = L2 / (2 * R);
        const double tg1 = tau1 * RG, tg2 = tau2 * RG;
        const double dc = W - tg1 - tg2;
        if (dc < 0) return RoadMessages::TransitionsTooLong(name);
        double x1, y1, x2, y2;
        ClothoidEnd(L1, R, x1, y1);
        ClothoidEnd(L2, R, x2, y2);
        const double k1 = x1 - R * std::sin(tau1), q1 = R * std::cos(tau1) + y1;
        const double k2 = x2 - R * std::sin(tau2), q2 = R * std::cos(tau2) + y2;
        const double Wr = W / RG;
        const double T1 = (q2 - q1 * std::cos(Wr)) / std::sin(Wr) + k1;
        const double T2 = (q1 - q2 * std::cos(Wr)) / std::sin(Wr) + k2;
        if (!(T1 > 0) || !(T2 > 0)) return RoadMessages::TransitionsTooLong(name);
        if (ahead - T1 < -kOverlap) return RoadMessages::TangentsOverlap(name);

        // The TS is T1 behind P1 on the incoming leg; the centre is k1 along the tangent from it
        // and q1 across.
        const Pt ts = Along(p1, -T1, az01);
        chainage += ahead - T1;
        const double tsChainage = chainage;
        const Pt spiralRadius = Along(ts, R, az01 + (w < 0 ? -100.0 : 100.0));
        const double D = right ? az01 + 100.0 : az01 - 100.0;
        const Pt centre = Along(Along(ts, k1, az01), q1, D);
        // Directions from the centre: D - 200 points back across to the tangent, turned by the
        // entry spiral angle to the SC and then by dc to the CS.
        const double D2 = D - 200.0 + sigma * tg1;
        const Pt sc = Along(centre, R, D2);
        chainage += L1;
        const double scChainage = chainage;
        const double D3 = D2 + sigma * (W - tg1 - tg2);
        // Arc length from a deflection in grads: R = 100 m and dc = 50 grads add 2*100*PI/400*50 =
        // 78.54 m.
        chainage += 2 * R * PI / 400.0 * dc;
        const double csChainage = chainage;
        const Pt cs = Along(centre, R, D3);
        end = Along(p1, T2, az12);
        chainage += L2;
        if (!Finite({T1, T2, ts.y, ts.x, centre.y, centre.x, sc.y, sc.x, cs.y, cs.x, end.y, end.x, chainage}))
            return RoadMessages::NotFinite(name);
        out += Line(++line, tsChainage, "L", ts);
        out += Line(++line, tsChainage, "TS", ts);
        out += Line(++line, CarlsonAngleValue(tg1, right), "R", spiralRadius);
        out += Line(++line, scChainage, "SC", sc);
        out += Line(++line, CarlsonAngleValue(dc, right), "R", centre);
        out += Line(++line, csChainage, "CS", cs);
        // The ST line carries a sixth field, the exit spiral's angle value, and is followed by an
        // L line at the same place and chainage.
        out += std::to_string(++line) + "," + FormatRoadFixed(chainage, 6) + ",ST," + FormatRoadFixed(end.x, 6) + "," +
               FormatRoadFixed(end.y, 6) + "," + FormatRoadFixed(CarlsonAngleValue(tg2, right), 6) + "\r\n";
        out += Line(++line, chainage, "L", end);
    }

    // The run advances only here, so a refused element leaves its text, numbering and chainage as
    // they were.
    ++run.elements;
    run.startState = 2;
    run.text += startLine + out;
    run.line = line;
    run.chainage = chainage;
    run.prevEndY = end.y;
    run.prevEndX = end.x;
    run.prevExitAzimuth = az12;
    run.prevName = name;
    return {};
}

std::string FinishTransitionRun(TransitionRunState& run, const CYolNokta& last, bool* atLastCurve) {
    if (atLastCurve) *atLastCurve = false;
    const Pt p{last.m_dY, last.m_dX};
    // A last point on the previous end is refused only when no element was computed.
    if (!(std::hypot(p.y - run.prevEndY, p.x - run.prevEndX) > 0) && run.elements == 0)
        return RoadMessages::SamePlace(run.prevName, last.m_strName);
    // With no element the start line is written now, numbered with run.line, and the exit azimuth
    // is taken from the start toward the last point for the check below.
    if (run.startState == 1) {
        run.text += Line(run.line, run.chainage, "L", {run.prevEndY, run.prevEndX});
        run.startState = 2;
        run.prevExitAzimuth = RoadAzimuth(p.y - run.prevEndY, p.x - run.prevEndX);
    }
    const double ahead = LegAhead(run, p);
    // A last point behind the previous end means the last curve runs past it.
    if (ahead < -kOverlap) {
        if (atLastCurve) *atLastCurve = true;
        return RoadMessages::TangentsOverlap(run.prevName);
    }
    // The last leg is checked like every other value: a chainage that is no finite number is never written.
    const double chainage = run.chainage + std::hypot(p.y - run.prevEndY, p.x - run.prevEndX);
    if (!Finite({chainage, p.y, p.x, ahead})) return RoadMessages::NotFinite(last.m_strName);
    run.chainage = chainage;
    run.text += Line(++run.line, run.chainage, "L", p);
    // The closing line "n,0,L,0,0" follows the end point's L line.
    run.text += std::to_string(++run.line) + ",0,L,0,0\r\n";
    return {};
}
