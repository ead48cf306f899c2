#pragma once

class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;

// The two module-wide lookups: created when the module starts, freed by LibExit.
extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;

void criaPesquisasModulo();
void liberaPesquisasModulo();
