Zindle Version 4.x
Figure-eight knot
ABOK #520
4:8
 bbi cbe dbe ebe fbe gba hbc ibe jbe kbe lbe mbe nbj bcf ncf bdf ddi ede fde gde hde ide jde kde ldj ndf bef def lef nef bff dfk efe ffj gfi hfe ifj jfi kfe lfg mfj nff bgf egi fgh ggl hgi igh jgl lgf mgf ngf bhk che dhe ehl fhk ghe hhl ihk jhe khj lhk mhg nhl kif mif kjk lje mjl


12
0
