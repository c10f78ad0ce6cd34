#pragma once

class AppContext;

// Empties the shared print tables VA8_9 and PRMELLMEGJ of LAPOK.MDB for every
// user, not only for this run's entry code. The file is opened exclusively, so
// nothing is deleted while another program copy works on it (it may be
// printing). Reports the result to the user either way.
bool PurgePrintFile(AppContext& context);
