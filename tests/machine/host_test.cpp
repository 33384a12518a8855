/*
 * Checks how the machine waits for its host and what it passes on to it. Most tests install a Host
 * whose functions only write to a shared record, then call waitForHost or pollHost and compare
 * what was recorded. An idle wait may sleep without limit only while nothing needs polling; a held
 * button or a running print job turns it into a bounded pump. The last test uses the headless host
 * and its virtual clock instead.
 */
#include "machine/host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/headless_host.h"
#include "machine/document_name.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/printer.h"
#include "support/temporary_directory.h"

namespace {

// A host that records how the machine waits.
struct WaitRecord {
    std::vector<int> pumps;
    int waitsForEvent = 0;
    // Differs from the empty string so that an empty name shown can be told from no call at all.
    std::string shownName = "(none)";
};
WaitRecord record;

void recordPump(int waitMilliseconds) {
    record.pumps.push_back(waitMilliseconds);
}
void recordWaitForEvent() {
    ++record.waitsForEvent;
}
void recordName(std::string_view name) {
    record.shownName = name;
}

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        record = WaitRecord{};
        // A button left held by an earlier test would bound the waits and change the counts.
        machine::mouseDriver() = machine::MouseDriverState{};
    }
    // The recording functions must not stay installed for tests that run later in the same
    // process.
    void TearDown() override { headless::installHeadless(); }
};

TEST_F(HostTest, AnIdleWaitSleepsUntilTheNextEventAHeldButtonBoundsIt) {
    machine::Host host;
    host.pumpEvents = recordPump;
    host.waitForEvent = recordWaitForEvent;
    machine::installHost(host);

    machine::waitForHost();
    EXPECT_EQ(record.waitsForEvent, 1);
    EXPECT_TRUE(record.pumps.empty());

    machine::hostButtonChanged(0, true); // held: the program polls it to repeat
    machine::waitForHost();
    EXPECT_EQ(record.waitsForEvent, 1);
    EXPECT_EQ(record.pumps, std::vector<int>{machine::IDLE_WAIT_MILLISECONDS});

    machine::hostButtonChanged(0, false);
    // A poll pumps with a wait of 0, which is the second entry expected below; the wait after it
    // sleeps for an event again.
    machine::pollHost();
    machine::waitForHost();
    EXPECT_EQ(record.waitsForEvent, 2);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(record.pumps, (std::vector<int>{machine::IDLE_WAIT_MILLISECONDS, 0}));
}

TEST_F(HostTest, AHostWithoutAWaitOfItsOwnIsPolledWithTheIdleWait) {
    machine::Host host;
    // waitForEvent stays unset, which makes the machine fall back on pumpEvents.
    host.pumpEvents = recordPump;
    machine::installHost(host);
    machine::waitForHost();
    EXPECT_EQ(record.pumps, std::vector<int>{machine::IDLE_WAIT_MILLISECONDS});
}

// While the print command has not ended, the idle wait is bounded so that
// the job goes on and its end is noticed.
TEST_F(HostTest, APrintJobInProgressBoundsTheIdleWaitUntilItsCommandHasEnded) {
    const TemporaryDirectory directory{"host"};
    const std::filesystem::path gate = directory.path() / "gate";
    // The command runs until the gate file exists, so the test decides when the job ends.
    machine::configurePrinter("|until [ -e '" + gate.string() + "' ]; do sleep 0.01; done", "",
                              directory.text());
    machine::Host host;
    host.pumpEvents = recordPump;
    host.waitForEvent = recordWaitForEvent;
    machine::installHost(host);

    EXPECT_TRUE(machine::printerWrite("X\r\n"));
    machine::waitForHost(); // the printout ends and its command starts
    machine::waitForHost();
    EXPECT_EQ(record.waitsForEvent, 0);
    EXPECT_EQ(record.pumps,
              (std::vector<int>{machine::IDLE_WAIT_MILLISECONDS, machine::IDLE_WAIT_MILLISECONDS}));

    // Creates the empty file through a temporary. With parentheses instead of braces this would
    // declare a variable named gate.
    std::ofstream{gate};
    // Gives the command up to 4000 steps of 5 ms, about 20 s, to notice the gate and end.
    for (int i = 0; i < 4000 && machine::advancePrinter(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    machine::waitForHost();
    EXPECT_EQ(record.waitsForEvent, 1) << "the command has ended";
    machine::closePrinter();
}

TEST_F(HostTest, TheDocumentNameGoesToTheHostAndStays) {
    machine::Host host;
    host.showDocumentName = recordName;
    machine::installHost(host);
    machine::setDocumentName("FAMILIE");
    EXPECT_EQ(record.shownName, "FAMILIE");
    EXPECT_EQ(machine::documentName(), "FAMILIE");
    machine::setDocumentName("");
    EXPECT_EQ(record.shownName, "");
}

TEST_F(HostTest, OnTheHeadlessMachineAnIdleWaitRunsOnToTheNextEventAtOnce) {
    headless::installHeadless();
    headless::scriptWait(1000);
    headless::scriptKey('x');
    // The scripted second lies before the key, and this single call passes it on the virtual
    // clock.
    EXPECT_TRUE(machine::keyWaiting()) << "one wait reaches the key";
    EXPECT_EQ(headless::virtualMilliseconds(), 1000);
}

} // namespace
