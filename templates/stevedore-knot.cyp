Zindle Version 4.x
Stevedore knot

6:12
 bbi cbe dbe ebe fbe gbe hbe ibe jba kbc lbe mbe nbe obe pbe qbe rbe sbe tbj bcf tcf bdf ddi ede fde gde hde ide jde kde lde mde nde ode pde qde rdj tdf bef def ref tef bff dfk efe ffj gfi hfe ifj jfi kfe lfj mfi nfe ofj pfi qfe rfg sfj tff bgf egi fgh ggl hgi igh jgl kgi lgh mgl ngi ogh pgl rgf sgf tgf bhk che dhe ehl fhk ghe hhl ihk jhe khl lhk mhe nhl ohk phe qhj rhk shg thl qif sif qjk rje sjl


12
0
