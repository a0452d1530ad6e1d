-- dump
CREATE TABLE A (x int);
INSERT INTO A VALUES (1);
INSERT INTO a VALUES (2);
INSERT INTO B VALUES (3);
insert into c values (4);
