#pragma once
// Lies in high/, yet low claims it.
