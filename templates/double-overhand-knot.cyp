Zindle Version 4.x
Double overhand knot
closed form of the strangle knot
5:10
 bbi cbe dbe ebe fbe gbe hbe iba jbc kbe lbe mbe nbe obe pbe qbj bcf qcf bdf ddi ede fde gde hde ide jde kde lde mde nde odj qdf bef def oef qef bff dfk efe ffj gfi hfe ifj jfi kfe lfj mfi nfe ofg pfj qff bgf egi fgh ggl hgi igh jgl kgi lgh mgl ogf pgf qgf bhk che dhe ehl fhk ghe hhl ihk jhe khl lhk mhe nhj ohk phg qhl nif pif njk oje pjl


12
0
