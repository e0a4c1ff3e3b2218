#pragma once
// The solve timer, apart from the scene: it is told the clock (game seconds) and whether time counts
// (no popup open, the game not in the background), and what happens to the cube.
//
// Two modes. The classic timer is switched on and off by the player's tap and counts whole seconds
// on the display ("00:01:05"); a tick that falls due while time does not count is made on the first
// counting frame after, and the rest of that time is not counted. The speed-cubing timer starts by
// itself at the first turn after a scramble, optionally after a 15 s inspection (a start between 15
// and 17 s costs two seconds, later than 17 s the attempt is a DNF), stops on the solve and shows
// m:ss.cc. Either way the counted time is kept to the hundredth for the solve's record.
#include <string>

class GameSolveTimer {
public:
    enum class Mode { Classic = 0, Speed = 1, SpeedInspection = 2 };
    enum class Phase {
        Off,         // classic: switched off; speed: no attempt (no scramble yet, or stopped by a rebuild)
        Ready,       // speed: scrambled, waiting for the first turn
        Inspecting,  // speed: the inspection count-down runs
        Running,     // counting
        Stopped,     // speed: the solve (or the DNF) ended the attempt; the display keeps the time
    };
    enum class Penalty { None, PlusTwo, Dnf };
    static constexpr int kInspectionCs = 1500;  // the inspection's length
    static constexpr int kDnfCs = 1700;         // starting later than this is a DNF
    static constexpr int kPlusTwoCs = 200;

    Mode mode() const { return m_Mode; }
    bool speed() const { return m_Mode != Mode::Classic; }
    bool withInspection() const { return m_Mode == Mode::SpeedInspection; }
    // Takes effect at once: the running attempt ends (off, 0).
    void SetMode(Mode m, double now);
    static Mode ModeFromInt(int v);

    // Every frame: `counting` is false while a popup is open or the game is in the background.
    void Update(double now, bool counting);

    // A new cube, the reset, the start of a scramble: off and 0.
    void Clear(double now);
    // The scramble has finished: the speed timer waits for the first turn (inspecting, when set).
    void Arm(double now);
    // A turn of the player begins: the speed timer starts (with the inspection's penalty).
    void OnPlayerTurn(double now);
    // The classic timer's button: on (from 0) or off (the display keeps its value). False when the
    // mode has no button (the speed timer starts and stops by itself).
    bool Toggle(double now);
    // The solve: the timer stops. The solve's centiseconds (with +2), -1 when the timer was not
    // running, and the penalty.
    struct Result {
        int centiseconds = -1;
        Penalty penalty = Penalty::None;
    };
    Result Stop(double now);

    Phase phase() const { return m_Phase; }
    // Counting now (classic switched on, or the speed timer in a solve or in inspection).
    bool running() const { return m_Phase == Phase::Running || m_Phase == Phase::Inspecting; }
    // The classic display's whole seconds.
    int wholeSeconds() const { return m_Seconds; }
    // The counted time of the attempt, with +2 when it has one.
    int centiseconds() const;
    // The inspection's counted time.
    int inspectionCentiseconds() const { return ToCs(m_Inspection); }
    Penalty penalty() const { return m_Penalty; }
    // What the display shows.
    std::string Text() const;

    // The whole state as JSON text, with the clock's phase as offsets from `now`, and back; a text
    // that does not read leaves the timer cleared and returns false.
    std::string ToJson(double now) const;
    bool FromJson(const std::string& text, double now);

    // "00:01:05" (hours 0..23, whole days dropped).
    static std::string FormatClassic(int seconds);
    // "0:12.34", "12:05.00", "1:02:03.50"; "DNF" for a DNF.
    static std::string FormatCs(int centiseconds);
    static constexpr int kDnf = -2;  // a record's time for a DNF

private:
    static int ToCs(double seconds);
    void Start(double now);

    Mode m_Mode = Mode::Classic;
    Phase m_Phase = Phase::Off;
    Penalty m_Penalty = Penalty::None;
    double m_Elapsed = 0;     // counted seconds of the attempt
    double m_Inspection = 0;  // counted seconds of inspection
    double m_Last = 0;        // the clock at the last update
    int m_Seconds = 0;        // classic display
    double m_NextTick = 0;    // classic: the clock of the next whole-second tick
    bool m_TickHeld = false;  // classic: a tick fell due while time did not count
};
