Zindle Version 4.x



 cbc dbe ebj ecf edb


12
0
