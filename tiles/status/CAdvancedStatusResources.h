#pragma once

// Registers the advanced status images (":/new/prefix1/images/..."); safe to call repeatedly.
void initAdvancedStatusResources();
