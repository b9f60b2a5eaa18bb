Zindle Version 4.x
Overhand knot
ABOK #514
3:6
 bbi cbe dbe ebe fbe gba hbc ibe jbe kbe lbe mbe nbj bcf cci dce ece fce gce hce ice jce kce lce mcj ncf bdf cdk dde edj fdi gde hdj idi jde kdj ldi mdl ndf bef dei eeh fel gei heh iel jei keh lel nef bfk cfe dfl efk ffe gfl hfk ife jfl kfk lfe mfe nfl


12
0
