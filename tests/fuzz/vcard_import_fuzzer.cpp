// vCard files from other programs, imported and exported again by the converter.
#include <cstddef>
#include <cstdint>

#include "converter/vcard_reader.h"
#include "fuzz/contact_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::importContacts(data, size,
                         [](std::string_view text, std::vector<converter::ImportedCard>& imported,
                            converter::Diagnostics& diagnostics) {
                             return converter::readVcards(text, "fuzz.vcf", imported, diagnostics);
                         });
    return 0;
}
