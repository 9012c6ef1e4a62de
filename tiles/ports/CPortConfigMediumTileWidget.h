#pragma once

// The large and medium views share one header.
#include "CPortConfigPagedView.h"
