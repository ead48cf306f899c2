#pragma once

#include <functional>

class BancoTeste;
class SimuladorTeste;

// Runs a benchmark program that needs the database and EcoTrace: a private cluster (folder
// VELTA_BENCH_DIR, else pastaPadrao; port VELTA_DB_PORT, else portaPadrao) brought up and removed
// around it, the module connected to a fresh database, the EcoTrace simulator started and the
// demo accounts pointed at it. corpo runs the measurements; its result is the program's.
int ExecutaBenchComBanco(int argc, char** argv, const char* nome, const char* pastaPadrao,
                         const char* portaPadrao,
                         const std::function<int(BancoTeste&, SimuladorTeste&)>& corpo);
