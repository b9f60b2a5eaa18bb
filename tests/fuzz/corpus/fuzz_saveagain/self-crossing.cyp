Zindle Version 4.x
Figure of eight loop
A cord that crosses itself once

 bad abc bbg cbj bck ccl


12
0
