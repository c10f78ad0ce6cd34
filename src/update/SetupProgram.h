#pragma once

class ProgramPaths;

// Starts the setup program unpacked from the update archive, without
// arguments and without waiting for it: setup.exe itself on Windows, setup.sh
// through the shell elsewhere. False when it could not be started.
bool StartSetupProgram(const ProgramPaths& paths);
