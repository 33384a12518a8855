#include "backends/headless/headless_host.h"

#include <gtest/gtest.h>

#include "machine/dos_errors.h"
#include "machine/printer.h"

namespace {

// A test must not see the DOS error or the printer that the test before it left.
TEST(HeadlessHost, InstallingStartsWithNoErrorAndAReadyCapturedPrinter) {
    machine::setDosLastError(machine::DOS_PATH_NOT_FOUND);
    machine::usePrinterCapture(false);

    headless::installHeadless();

    EXPECT_EQ(machine::dosLastError(), machine::DOS_NO_ERROR);
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_TRUE(machine::printerWrite("DRUCK\r\n"));
    EXPECT_EQ(machine::capturedPrinterBytes(), "DRUCK\r\n");
}

} // namespace
