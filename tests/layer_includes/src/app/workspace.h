#pragma once
#include "core/cue.h"
#include "ui/window.h"
