// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide state: one record, grouped as the program thinks of it.
// The UI thread writes settings and plan; the acquisition thread reads them
// at the start of each sweep. Flags crossing threads are atomics; the bridge
// command queue is guarded by `linkLock`.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "markers/marker_readouts.h"
#include "markers/trace_mode.h"
#include "screen/waterfall_history.h"
#include "screen/waterfall_settings.h"
#include "state/front_end_hooks.h"
#include "state/web_addresses.h"

namespace orv {

// Reading and level arrays hold this many elements; plans use at most 5001.
inline constexpr int kTraceCapacity = 5010;
// Bytes the bridge command queue holds before it must grow (see link/).
inline constexpr int kCommandQueueBytes = 5000;

// Level marking a quasi-peak point not measured yet.
inline constexpr double kNotMeasured = -1e300;
// Level of the live trace right after a new plan.
inline constexpr double kEmptyLevel = -200.0;

// Measurement settings, set by the operator.
struct Settings {
  double Freq = 0.0;              // centre frequency, MHz
  unsigned Span = 0;              // MHz: 1000 … 1, or 0 for zero span
  unsigned Sweep = 0;             // sweep-time index 0..5 (30 ms … 1 s)
  int RepFreq = 0;                // frequency field set last: 0 centre, 1 start, 2 stop
  int FiltreA = 0;                // resolution bandwidth: 0 1 MHz, 1 120 kHz, 2 12 kHz
  int FiltreV = 0;                // video bandwidth code: 0 300 kHz, 1 1 kHz, 2 10 kHz
  int iRefdB = 0;                 // input range code (FPGA register 1 bits 3..6)
  double RefdB = 0.0;             // reference level, dB: +20, 0, -20
  double RefdB1 = 0.0;            // level correction of the selected input range, dB
  int Demod = 0;                  // demodulation on/off
  int dB = 0;                     // level unit: 0 dBm, 1 dBuV
  int EchelledB = 0;              // 1 = 100 dB full scale, 2 = 50 dB
  double RefMax = 0.0;            // shift of the top of the level axis, 0 .. -50 dB
  int CoefMoy = 0;                // averaging exponent 0..6
  std::atomic<int> modeSweep{0};  // 0 continuous, 1 single sweep
  std::atomic<int> RunStop{0};    // 0 sweeping, 1 held
  int MemFiltre = 0;              // RBW control value saved while quasi-peak is selected
  int typMem = 0;                 // memory mode: 0 Ref., 1 Span - Ref., 2 Max
  int plotM = 0;                  // 0 no memory trace, else shown (plot handle once drawn)
  double Decadr = 0.0;            // vertical offset of the drawn memory trace, dB
  int OptMem = 0;                 // 1 while the remote trace file is written
  int DetectMax = 0;              // 1 while the peak table exists
  int nbMaxAff = 0;               // peaks listed, 1..10
};

// Sweep plan, written by the planner on the UI thread.
struct Plan {
  unsigned Pas1 = 0;    // synthesiser 1 step per point, 100 kHz units
  unsigned Pas2 = 0;    // synthesiser 2 fine step between passes, 10 kHz units
  int TDel = 0;         // settling delay per point, idle groups
  unsigned NbFreq = 0;  // trace points, at most 5001
  unsigned Pas = 0;     // trace points per MHz
  int Divider = 0;      // synthesiser 1 divider of the first point
  double Offset = 0.0;  // frequency of point 0, MHz
  int OffsetPLL2 = 0;   // 10 kHz digit of the centre frequency
};

// Mode and hand-shake flags shared by the UI and acquisition threads.
struct Flags {
  std::atomic<std::int8_t> ScanEnCours{0};  // 0 none/quitting, 1 ramp, 2 stepped, +10 quasi-peak
  std::atomic<int> RunQPeak{0};             // 1 when one quasi-peak point is due
  std::atomic<int> indexQPeak{0};           // point the next quasi-peak measurement reads
  std::atomic<int> NewTrace{0};             // next trace computation discards its sweep
  std::atomic<int> RAZMoy{0};               // running average restarts
  std::atomic<int> Calib{0};                // ramp oscillator table to measure again
  std::atomic<int> CalibTemp{0};            // temperature drift to measure again
  std::atomic<int> tempoCurs{0};            // operator drags a cursor; drawing waits
  // The bridge failed as an unplugged one does; the UI thread takes the
  // module down and clears it.
  std::atomic<int> linkLost{0};
  // The remote trace file's last write failed and the operator was told;
  // cleared by a write that succeeds and when the option is switched on.
  std::atomic<bool> remoteFileFailing{false};
  // Sweeps (quasi-peak: points) the acquisition has begun. An observer that
  // notes it after changing a setting knows a trace drawn under a higher
  // number began after the change.
  std::atomic<unsigned> sweepsBegun{0};
  // When the last sweep (quasi-peak: point) began, UTC ns since the epoch;
  // stored before sweepsBegun counts it, for recordings.
  std::atomic<std::int64_t> sweepBeganNs{0};
  // Held while the planner changes the plan, raises NewTrace and rescales the
  // graph's frequency axis; the acquisition holds it while it takes the plan,
  // and the trace computation from its NewTrace test to the end of drawing,
  // so a sweep is never drawn with a plan other than its own. Never wait for
  // the UI thread (tempoCurs) while holding it: the UI thread may need it.
  std::mutex planLock;
  int poolHandle = 0;  // thread pool running the acquisition
};

// Level calibration of one resolution filter (eight break points, seven segments).
struct CalRecord {
  std::array<double, 7> slope{};
  std::array<double, 7> intercept{};
  std::array<int, 8> code{};
};

// Module link, addresses and calibration data.
struct ModuleData {
  int FThandle = 0;                  // open bridge channel (0 = none)
  int ComI2C = 0;                    // 1 once the module is up; 0 again when its link goes
  // The acquisition mode when the link went (-1: none since the last
  // bring-up): the next bring-up puts the operator's settings back.
  int ScanEnCoursAtLoss = -1;
  int Identity = 0;                  // module variant 1..3
  std::array<std::uint8_t, 4> AddrPLL{};
  std::array<std::uint8_t, 4> AddrFPGA{};
  std::array<std::uint8_t, 4> MotFPGA{};  // shadow of FPGA registers 0..3
  // Command queue: guarded by linkLock together with RunI2C.
  std::mutex linkLock;
  std::vector<std::uint8_t> buffCommande;  // capacity kCommandQueueBytes, grows only while RunI2C
  int nbOcPret = 0;
  std::int8_t RunI2C = 0;  // acquisition stream in flight on the bridge
  std::array<std::uint16_t, 1024> tabCalib{};
  std::array<CalRecord, 3> Cal{};
  double CorAmpli = 0.0;
  double CorAtte = 0.0;
  std::array<double, 2> CorTemp{};
  double deltaN = 0.0;              // measured temperature drift, dB
  std::array<int, 6> DecalRapid{};  // ramp alignment shifts, elements 0..4 used
  int iPLL1 = 0;
};

// Reading and level buffers: empty until bring-up allocates them.
struct Buffers {
  std::vector<std::uint8_t> valADC;
  std::vector<std::uint8_t> valADC1;
  std::vector<std::uint8_t> buffI2C;  // sweep stream, sized for the largest plan
  std::vector<double> niv;
  std::vector<double> nivMoy;
  std::vector<double> nivMem;
  std::vector<double> nivAmB;
  std::vector<double> nivMemAff;
};

// Display, cursors and peaks.
struct Display {
  int styleTrace = 0;
  std::array<int, 4> colorTrace{0xFF0000, 0x0000FF, 0x008000, 0xFF00FF};
  int plotTrace = 0;
  int plotPeak = 0;
  double freqPeak = 0.0;
  std::array<int, 4> indexCurs{};
  std::array<int, 4> FixCurs{};
  std::array<int, 4> plotCurs{};
  int etatCurs = 0;
  int cursorPlanPoints = 0;  // points of the plan the cursors were last placed in
};

// Application: language, files, windows and export.
struct Application {
  int langue = 1;                               // 0 fr, 1 en, 2 de, 3 es, 4 it
  int OptDemar = 0;                             // 0 default configuration at start-up, 1 last
  std::string directory;                        // program directory
  std::string rep_ini;                          // settings file
  std::array<int, 5> rep{20, 10, 620, 640, 0};  // top, left, height, width, state
  std::array<std::string, 4> nom;               // recent files, most recent first
  std::array<int, 4> fichierMenu{};
  std::array<int, 10> Panel{};              // panel handles by resource number
  int menu = 0;                             // MAINMENU
  int menu2 = 0;                            // SPANMENU
  int Excel = 0;                            // 1 once the export panel's "run" succeeded
  std::vector<std::uint8_t> excelTemplate;  // template workbook read by "run"; empty before
  std::string repExcel;
  // Hold state and acquisition mode as the operator left them, noted when
  // the quit is confirmed (quitting then clears the flags); "dem.conf"
  // records these. -1 until then.
  int RunStopAtQuit = -1;
  int ScanEnCoursAtQuit = -1;
  std::string nomFeuille;
  int numFeuille = 0;
  bool simulatedModule = false;  // the module is the in-process simulation
  WebAddresses web;              // support pages and home page
};

struct Instrument;

// Told of each trace once it is drawn (remote control keeps a copy of it, a
// recording queues one). Called on the acquisition thread with the plan lock
// held, so an observer only copies what it needs and never waits for the UI
// thread.
struct TraceObserver {
  std::mutex lock;
  std::function<void(const Instrument&, int n)> drawn;
  std::function<void(const Instrument&, int n)> record;
};

// Views beyond the panels: the waterfall and the desktop's hooks.
struct Views {
  screen::WaterfallHistory waterfall;  // fed by the trace computation
  screen::WaterfallWindowState waterfallWindow;
  FrontEndHooks frontEnd;
};

// Bench-analyser markers: what the operator and remote control set and the
// trace computation reads, and the live trace's mode with what it holds.
// Under planLock, like the settings the acquisition reads.
struct MarkerState {
  markers::MarkerSettings settings;
  markers::TraceModeState traceMode;
};

struct Instrument {
  Settings settings;
  Plan plan;
  Flags flags;
  ModuleData module;
  Buffers buffers;
  Display display;
  Application app;
  TraceObserver traceObserver;
  Views views;
  MarkerState markers;
};

}  // namespace orv
