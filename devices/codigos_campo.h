#pragma once

// The field codes of the slaughter-line stations. A function key's code is its virtual-key number:
// the stations' state machines, the reader's command sheet and the records all use these numbers.
namespace CodigoCampo {
constexpr int Inicio = 0;            // everything reset, then the first field
constexpr int ProximoAnimal = 1;     // after a confirmed record: the next animal
constexpr int SomenteAtualiza = -1;  // Enter in a field: no field chosen, refresh only

constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F9 = 120;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;

// The code of key F<n>, n from 1 to 12.
constexpr int daTecla(int n) {
    return F1 + n - 1;
}
constexpr bool ehTeclaFuncao(int codigo) {
    return codigo >= F1 && codigo <= F12;
}
// Alt+F<n>: the key's code moved past the plain keys' (Alt+F12 is F12 + 100).
constexpr int ComAlt = 100;
constexpr int comAlt(int codigo) {
    return codigo + ComAlt;
}
// The key's number n of F<n> for a function-key code.
constexpr int numeroDaTecla(int codigo) {
    return codigo - F1 + 1;
}
}  // namespace CodigoCampo
