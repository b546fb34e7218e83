// Working-file extraction: the records of the chosen treatment, soil or variety copied from
// the experiment's source files (named in its file list) into the working files the model
// reads. Each routine stages its working file in `files` (see config/workfile.h) or stops
// the program with its message; nothing replaces a working file until the whole run's
// selection has succeeded.
#pragma once
#include "config/selection.h"
#include "config/workfile.h"

namespace tv {

// WEATHER.P: every line of the weather source (slot 1), cut or padded to 63 columns. With
// KAVRIL not 0 the station description from WTH.DIR goes into header field 5.
void EXTWEATHER(State& s, Selection& sel, WorkFiles& files);
// SPROFILE.P: the profile of the selected soil (slot 2) and the profiles that follow it, as
// many as the treatment asks for; layer thicknesses rewritten without decimals.
void EXTSOIL(State& s, Selection& sel, WorkFiles& files);
// STRAW.P: the residue line of the treatment (slot 3).
void EXTSTRAW(State& s, Selection& sel, WorkFiles& files);
// IRR.P: the treatment's irrigation record (slot 5) through its closing -1 line.
void EXTIRR(State& s, Selection& sel, WorkFiles& files);
// FERT.P: the treatment's fertilization record (slot 6) through its closing -1 line.
void EXTFERT(State& s, Selection& sel, WorkFiles& files);
// GENETICS.P: the variety's coefficient line (slot 8); its name into header field 7.
void EXTGENET(State& s, Selection& sel, WorkFiles& files);
// PRE.P: the observed post-harvest record of the experiment and treatment (slot 9).
void EXTPRE(State& s, Selection& sel, WorkFiles& files);
// PERIOD.P: the periodic observed data of the experiment and treatment (slot 10); without a
// source file the run has no PERIOD.P.
void EXTPERIOD(State& s, Selection& sel, WorkFiles& files);

}  // namespace tv
