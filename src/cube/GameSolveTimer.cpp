/*
 * Runs one attempt as a small state machine driven by the caller's clock. Arm readies the speed
 * modes, OnPlayerTurn starts them and Stop ends them, while the classic mode is switched through
 * Toggle. Update adds the time between frames to the inspection or to the attempt, and the classic
 * display counts its own seconds apart from that sum. The calls must share one clock, since an
 * interval is measured from the last time given.
 */
#include "cube/GameSolveTimer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Negative input counts as 0. In floating point 0.29 * 100 comes out just under 29, and the nudge
// keeps it from being floored to 28.
int GameSolveTimer::ToCs(double seconds) {
    // A whisker up, so that 0.1 + 0.2 counted in frames reads 30 and not 29.
    return static_cast<int>(std::floor(std::max(seconds, 0.0) * 100.0 + 1e-6));
}

GameSolveTimer::Mode GameSolveTimer::ModeFromInt(int v) {
    return v == 1 ? Mode::Speed : v == 2 ? Mode::SpeedInspection : Mode::Classic;
}

void GameSolveTimer::SetMode(Mode m, double now) {
    m_Mode = m;
    Clear(now);
}

void GameSolveTimer::Clear(double now) {
    m_Phase = Phase::Off;
    m_Penalty = Penalty::None;
    m_Elapsed = m_Inspection = 0;
    m_Seconds = 0;
    m_TickHeld = false;
    // Moving m_Last here keeps the time before the reset out of the next Update.
    m_Last = m_NextTick = now;
}

// Leaves m_Penalty alone; OnPlayerTurn sets it afterwards.
void GameSolveTimer::Start(double now) {
    m_Phase = Phase::Running;
    m_Elapsed = 0;
    m_Seconds = 0;
    m_Last = now;
    m_NextTick = now + 1.0;
    m_TickHeld = false;
}

void GameSolveTimer::Arm(double now) {
    Clear(now);
    if (!speed()) return;
    m_Phase = withInspection() ? Phase::Inspecting : Phase::Ready;
}

void GameSolveTimer::OnPlayerTurn(double now) {
    if (!speed()) return;
    if (m_Phase == Phase::Ready) {
        Start(now);
        m_Penalty = Penalty::None;
    } else if (m_Phase == Phase::Inspecting) {
        // 1500 counted hundredths are still free and 1501 cost the two seconds; past 1700 Update
        // ends the attempt itself.
        const int used = ToCs(m_Inspection);
        Start(now);
        m_Penalty = used > kInspectionCs ? Penalty::PlusTwo : Penalty::None;
    }
}

bool GameSolveTimer::Toggle(double now) {
    if (speed()) return false;
    if (m_Phase == Phase::Running) {
        m_Phase = Phase::Off;  // the display keeps its value
        m_TickHeld = false;
    } else {
        Start(now);
    }
    return true;
}

void GameSolveTimer::Update(double now, bool counting) {
    const double dt = std::max(now - m_Last, 0.0);
    // Moved on uncounted frames too: after a pause whose last frame was at 15, a frame at 15.02
    // adds only 0.02.
    m_Last = now;
    if (m_Phase == Phase::Inspecting) {
        if (counting) m_Inspection += dt;
        if (ToCs(m_Inspection) > kDnfCs) {
            m_Phase = Phase::Stopped;
            m_Penalty = Penalty::Dnf;
        }
        return;
    }
    if (m_Phase != Phase::Running) return;
    if (counting) m_Elapsed += dt;
    // Only the classic display ticks. Started at 10, a tick made at 11.02 sets the next one to 12;
    // a tick held through a pause and made at 15 sets it to 16.
    if (speed() || now < m_NextTick) return;
    if (!counting) {
        m_TickHeld = true;  // made on the first counting frame
        return;
    }
    // Ticks keep a one-second cadence (re-basing on the frame clock would lose a frame per tick);
    // after a held tick the count starts afresh, so the time that did not count is not counted.
    m_NextTick = m_TickHeld ? now + 1.0 : m_NextTick + 1.0;
    m_TickHeld = false;
    ++m_Seconds;
}

GameSolveTimer::Result GameSolveTimer::Stop(double now) {
    // Brings the clock up to date without adding the time since the last frame to the result.
    Update(now, false);
    Result r;
    if (m_Phase == Phase::Stopped && m_Penalty == Penalty::Dnf) {
        r = {kDnf, Penalty::Dnf};
    } else if (m_Phase == Phase::Running) {
        r = {centiseconds(), m_Penalty};
        m_Phase = speed() ? Phase::Stopped : Phase::Off;
    } else {
        // Not timed: the classic timer was off, or the speed timer never started.
        if (speed()) Clear(now);
    }
    m_TickHeld = false;
    return r;
}

// A DNF outranks the counted time; 1234 hundredths with the two-second penalty give 1434.
int GameSolveTimer::centiseconds() const {
    if (m_Penalty == Penalty::Dnf) return kDnf;
    return ToCs(m_Elapsed) + (m_Penalty == Penalty::PlusTwo ? kPlusTwoCs : 0);
}

std::string GameSolveTimer::FormatClassic(int seconds) {
    const int s = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

std::string GameSolveTimer::FormatCs(int cs) {
    if (cs == kDnf) return "DNF";
    if (cs < 0) return "-";
    const int whole = cs / 100;
    const int h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    if (h > 0) return fmt::format("{}:{:02}:{:02}.{:02}", h, m, s, cs % 100);
    return fmt::format("{}:{:02}.{:02}", m, s, cs % 100);
}

std::string GameSolveTimer::Text() const {
    if (!speed()) return FormatClassic(m_Seconds);
    switch (m_Phase) {
        case Phase::Off:
        case Phase::Ready:
            return FormatCs(0);
        case Phase::Inspecting: {
            // The count-down is rounded up, so 14.01 s left shows 15 and 0.01 s left shows 1.
            const int left = kInspectionCs - ToCs(m_Inspection);
            return left > 0 ? std::to_string((left + 99) / 100) : "+2";
        }
        case Phase::Running:
        case Phase::Stopped:
            break;
    }
    const std::string t = FormatCs(centiseconds());
    return m_Penalty == Penalty::PlusTwo ? t + "+" : t;
}

std::string GameSolveTimer::ToJson(double now) const {
    nlohmann::ordered_json j;
    j["mode"] = static_cast<int>(m_Mode);
    j["phase"] = static_cast<int>(m_Phase);
    j["penalty"] = static_cast<int>(m_Penalty);
    j["elapsed"] = m_Elapsed;
    j["inspection"] = m_Inspection;
    j["seconds"] = m_Seconds;
    // Kept as an offset, so it still fits when the clock reads differently at load; the clamp
    // holds it in the range FromJson accepts.
    j["nextTick"] = std::clamp(m_NextTick - now, 0.0, 1.0);
    j["held"] = m_TickHeld;
    return j.dump();
}

bool GameSolveTimer::FromJson(const std::string& text, double now) {
    // Clearing first gives a failed read its cleared state and sets m_Last; the mode isn't touched
    // until the text has passed.
    Clear(now);
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    // The lower bounds passed in are all 0, so -1 is free to mean missing, not a number or out of
    // range.
    auto num = [&](const char* k, double lo, double hi) -> double {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number()) return -1;
        const double v = it->get<double>();
        return std::isfinite(v) && v >= lo && v <= hi ? v : -1;
    };
    const double mode = num("mode", 0, 2), phase = num("phase", 0, 4), penalty = num("penalty", 0, 2);
    const double elapsed = num("elapsed", 0, 1e9), inspection = num("inspection", 0, 1e9);
    const double seconds = num("seconds", 0, 2e9), next = num("nextTick", 0, 1);
    // The numbers are all checked before the first is written, so a bad one can't leave a
    // half-restored timer.
    if (mode < 0 || phase < 0 || penalty < 0 || elapsed < 0 || inspection < 0 || seconds < 0 || next < 0)
        return false;
    m_Mode = static_cast<Mode>(static_cast<int>(mode));
    m_Phase = static_cast<Phase>(static_cast<int>(phase));
    m_Penalty = static_cast<Penalty>(static_cast<int>(penalty));
    m_Elapsed = elapsed;
    m_Inspection = inspection;
    m_Seconds = static_cast<int>(seconds);
    m_NextTick = now + next;
    // Optional, unlike the numbers: a missing value or one of another type reads as false.
    auto held = j.find("held");
    m_TickHeld = held != j.end() && held->is_boolean() && held->get<bool>();
    return true;
}
