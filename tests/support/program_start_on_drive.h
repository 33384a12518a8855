#pragma once
// The main program as after start-up, on a fresh headless machine whose drive
// C: is the host directory given and whose start directory is C:\. Shared by
// the program tests and the benchmarks.
#include <string>

#include "backends/headless/headless_host.h"
#include "common/start_settings.h"
#include "machine/drives.h"
#include "machine/mouse_driver.h"
#include "shell/program_start.h"
#include "toolkit/graphics_services.h"

inline void startProgramOnDrive(const std::string& hostDirectory) {
    headless::installHeadless();
    machine::configureDrives("C=" + hostDirectory, "");
    shell::resetProgramState();
    common::startSettings.startDirectory = "C:\\";
    machine::mouseReset();
    toolkit::openGraphicsSurface();
}
