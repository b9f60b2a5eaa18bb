Zindle Version 4.x
Two cords
Cord 1 over cord 2

 abc bbg cba
 bad bcb

12
0
