// One run of the house40 workload through the real engine: load the level
// and bake its navigation mesh, warm up, then time every whole frame.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace hh::house40 {

// The figures of one run, in the order they are printed.
enum Figure {
    FrameMedianUs,
    FrameP99Us,
    FrameMaxUs,
    FramesOver1Ms,  // the frames that took longer than 1 ms: a stall the median hides
    FrameMeanUs,
    TotalMs,
    LoadMs,
    PeakMb,
    PhysicsSteps,
    PathQueries,
    TriggerEnters,
    TriggerExits,
    CounterCalls,
    BoxesAtRest,
    AgentMetres,
    kFigureCount
};
struct FigureInfo {
    const char* name;
    int decimals;  // when printed
};
const FigureInfo& figureInfo(Figure f);
using Figures = std::array<double, kFigureCount>;

// How many times the standard count of each population the run has: 3
// agents, 50 boxes, 30 triggers and 500 behaviours at 1. Extra agents start
// round the first three, extra triggers lie on the standard ones (so each
// crossing counts once per copy), extra boxes fall into the same rooms.
struct Scale {
    int agents = 1;
    int boxes = 1;
    int triggers = 1;
    int behaviours = 1;
};

struct RunSettings {
    int warmupFrames = 300;
    int frames = 3000;  // measured
    bool profile = false;
    Scale scale;
    std::filesystem::path assets;  // holds scenes/house40.json and its templates
};

// Runs the workload once in a fresh engine. The counts cover the measured
// frames only. `load` (LoadMs) runs from the call to the start of the first
// frame: engine and systems, the scene file, its bodies, the navigation bake
// and the creation handlers. With settings.profile, `profileReport` gets the
// engine's per-stage table of the measured frames. False, with `error`
// naming the file and the problem, when the level cannot be loaded.
bool runWorkload(const RunSettings& settings, Figures& out, std::string& profileReport, std::string& error);

// The process's peak resident memory so far, in MiB.
double peakResidentMb();

}  // namespace hh::house40
