/*
 * Stores a copy of the name before passing it on, so documentName already agrees when the host is
 * told.
 */
#include "machine/document_name.h"

#include "machine/host.h"

namespace machine {
namespace {

std::string currentName;

} // namespace

void setDocumentName(std::string_view codePage437Name) {
    currentName = codePage437Name;
    currentHost().showDocumentName(currentName);
}

const std::string& documentName() {
    return currentName;
}

} // namespace machine
