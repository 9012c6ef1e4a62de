#pragma once

#include <QString>

class QSharedMemory;

// The single-instance key: the maker and product words joined ("OrvaneTarvik"),
// then "_" and the user's name, so that one user cannot block another.
QString singleInstanceKey();

// Creates the single-instance segment, read-only, of `sizeBytes` bytes; true
// when this process now holds it. On platforms where a segment outlives a
// killed process, a segment nobody is attached to is released and creation
// tried once more; a segment held by a running instance is left alone.
bool createSingleInstanceSegment(QSharedMemory& segment, int sizeBytes);
