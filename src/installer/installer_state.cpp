/*
 * Defines the one InstallerState object that the installer's units share.
 */
#include "installer/installer_state.h"

namespace installer {

InstallerState installerState;

} // namespace installer
