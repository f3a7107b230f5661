#pragma once
// RIFF access and the WAV cue reader and writer.

#include "riff/byte_source.h"
#include "riff/chunk_walker.h"
#include "riff/cue_records.h"
#include "riff/fourcc.h"
#include "riff/wav_cue_reader.h"
#include "riff/rollback_journal.h"
#include "riff/wav_cue_file.h"
#include "riff/wav_cue_writer.h"
#include "riff/wav_format.h"
#include "riff/wav_header.h"
