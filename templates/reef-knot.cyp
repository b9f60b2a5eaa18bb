Zindle Version 4.x
Reef knot
ABOK #1204; square knot
6:12
 bbi cbe dbe ebe fbe gbe hbe ibe jbe kbe lbe mba nbc obe pbe qbe rbe sbe tbe ube vbe wbe xbe ybj bcf cci dce ece fce gce hce ice jce kce lce mce nce oce pce qce rce sce tce uce vce wce xcj ycf bdf cdf ddi ede fde gde hde ide jde kde lde mde nde ode pde qde rde sde tde ude vde wdj xdf ydf bef cef dek eee fej gei hee iej jei kee lej mei nee oee pee qee ree see tee uee vee wel xef yef bff cff efi ffh gfl hfi ifh jfl kfi lfh mfl xff yff bgf cgk dge egl fgk gge hgl igk jge kgl lgk mge nge ogj pgi qge rgj sgi tge ugj vgi wge xgl ygf bhf nhi ohg phl qhi rhg shl thi uhg vhl yhf bik cie die eie fie gie hie iie jie kie lie mie nil oik pie qil rik sie til uik vie wie xie yil


12
0
