Zindle Version 4.x
Turk's head 3 × 4

8:16
 bbi cbe dbe ebe fbe gbe hbe ibe jbe kbe lba mbc nbe obe pbe qbe rbe sbe tbe ube vbe wbe xbj bcf cci dce ece fce gce hce ice jce kce lce mce nce oce pce qce rce sce tce uce vce wcj xcf bdf cdf ddi ede fde gde hde ide jde kde lde mde nde ode pde qde rde sde tde ude vdj wdf xdf bef cef dek eee fej gei hee iee jej kei lee mee nej oei pee qee rej sei tee uee vel wef xef bff cff efi ffg gfl ifi jfg kfl mfi nfg ofl qfi rfg sfl wff xff bgf cgk dge egl fgk gge hgj igf jgk kge lgj mgf ngk oge pgj qgf rgk sge tgj ugi vge wgl xgf bhf ghi hhh ihl khi lhh mhl ohi phh qhl shi thh uhl xhf bik cie die eie fie gil hik iie jie kil lik mie nie oil pik qie rie sil tik uie vie wie xil


12
0
