// CSV files from spreadsheets, imported and exported again by the converter;
// the first byte chooses the delimiter, comma or semicolon.
#include <cstddef>
#include <cstdint>

#include "converter/csv_table.h"
#include "fuzz/contact_import.h"

namespace {

char delimiter = ',';

bool readTable(std::string_view text, std::vector<converter::ImportedCard>& imported,
               converter::Diagnostics& diagnostics) {
    return converter::readCsv(text, "fuzz.csv", 0, delimiter, imported, diagnostics);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    delimiter = data[0] == ';' ? ';' : ',';
    fuzz::importContacts(data + 1, size - 1, readTable);
    return 0;
}
