#pragma once
// Registers the station's serialisable classes for creation by name and
// sets the station's archive form of the shared language record. Called once
// at start-up of the station program (and by its tests).
void RegisterStationClasses();
