#pragma once
// In a folder that is no library.
